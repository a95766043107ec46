import java.util.Scanner;

public class Main {
    public static void main(String[] args) {
        Scanner in = new Scanner(System.in);
        int n = sc.nextInt();
        System.out.println(n);
    }
}
