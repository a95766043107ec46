import java.util.List;

public class Main {
    public static void main(String[] args) {
        List<String> names = new List<>();
        System.out.println(names);
    }
}
